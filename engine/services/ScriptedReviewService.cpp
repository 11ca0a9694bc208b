/*
 * Hands out numbered clients that share the service's records: a request or launch made through a
 * client is appended to the service's vectors, along with that client's number. Request operations
 * are held by shared pointer, so CompleteRequests can finish the ones a caller is still polling.
 */
#include "engine/services/ScriptedReviewService.h"

namespace engine {

class ScriptedReviewService::Client : public ReviewClient {
public:
    Client(ScriptedReviewService& service, int number) : _service(service), _number(number) {}

    std::shared_ptr<ReviewRequestOperation> RequestReviewFlow() override {
        auto op = std::make_shared<ReviewRequestOperation>();
        op->error = _service.requestError;
        // A failed request uses up no id, so the granted ids run on from 100 without gaps.
        if (op->error == ReviewErrorCode::NoError) op->info.id = _service._nextInfo++;
        op->isDone = !_service.holdRequests;
        _service._requests.push_back(op);
        _service._requestClients.push_back(_number);
        return op;
    }
    std::shared_ptr<ReviewLaunchOperation> LaunchReviewFlow(const ReviewInfo& info) override {
        _service._launches.push_back(info);
        _service._launchClients.push_back(_number);
        auto op = std::make_shared<ReviewLaunchOperation>();
        op->isDone = true;
        return op;
    }

private:
    // A plain reference: the client must not be used after the service is gone.
    ScriptedReviewService& _service;
    int _number;
};

std::unique_ptr<ReviewClient> ScriptedReviewService::CreateClient() {
    return std::make_unique<Client>(*this, ++_clients);
}

void ScriptedReviewService::CompleteRequests() {
    for (auto& op : _requests) op->isDone = true;
}

}  // namespace engine
