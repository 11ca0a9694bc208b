#pragma once
// A review service a test steers: requests fail with a chosen code or succeed, and every client, request
// and launch is counted, with the information each launch was given.
#include <memory>
#include <vector>

#include "engine/services/ReviewService.h"

namespace engine {

class ScriptedReviewService : public ReviewService {
public:
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    // Held: requests stay pending until CompleteRequests.
    bool holdRequests = false;

    std::unique_ptr<ReviewClient> CreateClient() override;
    void CompleteRequests();

    int clientsCreated() const { return _clients; }
    int requests() const { return static_cast<int>(_requests.size()); }
    const std::vector<ReviewInfo>& launches() const { return _launches; }
    // The client each request and launch came from, numbered from 1 in creation order.
    const std::vector<int>& requestClients() const { return _requestClients; }
    const std::vector<int>& launchClients() const { return _launchClients; }

private:
    class Client;
    std::vector<std::shared_ptr<ReviewRequestOperation>> _requests;
    std::vector<int> _requestClients, _launchClients;
    std::vector<ReviewInfo> _launches;
    int _clients = 0;
    std::uint64_t _nextInfo = 100;
};

}  // namespace engine
